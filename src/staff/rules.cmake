yoga_rules(staff)
