yoga_rules(cardtypes clubinfo othersettings typedinput)
