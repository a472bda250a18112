yoga_rules(consumption payment)
