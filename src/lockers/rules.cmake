yoga_rules(lockersetup lockerrental)
