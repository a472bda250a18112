yoga_rules(exchange)
