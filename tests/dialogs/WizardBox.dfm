object WizardBox: TWizardBox
  Left = 10
  Top = 10
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Wizard box'
  ClientHeight = 180
  ClientWidth = 320
  Position = poScreenCenter
end
