object FrameBox: TFrameBox
  Left = 10
  Top = 10
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Frame box'
  ClientHeight = 180
  ClientWidth = 320
  Position = poScreenCenter
end
