yoga_rules(checkin memberpanel reminders memberquery)
