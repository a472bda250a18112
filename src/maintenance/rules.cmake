yoga_rules(newdatabase files maintenance journal)
