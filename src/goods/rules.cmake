yoga_rules(basket stockjournal)
