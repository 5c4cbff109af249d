object BoundsBox: TBoundsBox
  Left = 10
  Top = 10
  BorderIcons = []
  BorderStyle = bsSizeable
  Caption = 'Bounds box'
  ClientHeight = 180
  ClientWidth = 280
  Position = poScreenCenter
end
