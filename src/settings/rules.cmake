yoga_rules(cardtypes othersettings typedinput)
