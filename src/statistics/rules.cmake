yoga_rules(business visits)
