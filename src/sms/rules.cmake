yoga_rules(gateway session)
