yoga_rules(coaching)
