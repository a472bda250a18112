yoga_rules(daterange leave memberentry renewal)
