yoga_rules(daterange leave memberentry renewal cardpassword memberlist memberchanges)
