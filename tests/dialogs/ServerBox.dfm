object ServerBox: TServerBox
  Left = 10
  Top = 10
  BorderIcons = []
  BorderStyle = bsSingle
  Caption = 'Server box'
  ClientHeight = 150
  ClientWidth = 260
  Position = poScreenCenter
  object Panel: TPanel
    Left = 0
    Top = 0
    Width = 260
    Height = 60
    Align = alTop
    TabOrder = 0
    object Go: TButton
      Left = 8
      Top = 8
      Width = 75
      Height = 25
      Caption = '&Go'
      TabOrder = 0
    end
  end
  object Note: TLabel
    Left = 8
    Top = 80
    Width = 100
    Height = 16
    Caption = 'Note'
    Font.Name = 'Arial'
    ParentFont = False
  end
end
