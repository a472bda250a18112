yoga_rules(basket goods purchase stockjournal stockqueries)
