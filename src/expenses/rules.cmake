yoga_rules(expenses)
