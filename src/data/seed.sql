-- The rows a new database holds. The super user's password hash and the
-- permission catalogue are written by the tool that makes the file.
INSERT INTO [其它设置] ([介绍积分],[消费积分],[使用积分],[兑换会籍],[衣柜提醒],[会员提醒],[生日提醒],[每日提醒],[无人值守])
  VALUES (100, 10, 100, 10, 3, 7, 3, 0, 0);
INSERT INTO [短信设置] ([消费短信],[充值短信],[登记短信]) VALUES (0, 0, 0);
INSERT INTO [用户信息] ([用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址]) VALUES ('Velmora瑜伽会所', '', '', '', '');
INSERT INTO [商品信息] ([商品编号],[商品名称],[商品类别],[单位],[是否计库存],[预设进价],[预售单价],[数量],[销售总数],[是否兑换],[兑换积分],[人工服务],[备注],[父结点])
  VALUES ('000000', '积分换会籍', '', '天', 0, 0, 0, 0, 0, -1, 0, 0, '', 0);
