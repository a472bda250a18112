yoga_rules(leave memberentry renewal)
