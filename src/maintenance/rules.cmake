yoga_rules(newdatabase)
