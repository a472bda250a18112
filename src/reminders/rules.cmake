yoga_rules(eventreminders)
