yoga_rules(credentials passwordhash permissions session)
