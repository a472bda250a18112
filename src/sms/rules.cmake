yoga_rules(account gateway session)
