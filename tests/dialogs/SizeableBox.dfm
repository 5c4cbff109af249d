object SizeableBox: TSizeableBox
  Left = 10
  Top = 10
  BorderIcons = []
  BorderStyle = bsSizeable
  Caption = 'Sizeable box'
  ClientHeight = 200
  ClientWidth = 300
  Position = poScreenCenter
end
