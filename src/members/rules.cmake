yoga_rules(memberentry renewal)
