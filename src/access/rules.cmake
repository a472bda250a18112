yoga_rules(credentials operators passwordhash permissions session)
