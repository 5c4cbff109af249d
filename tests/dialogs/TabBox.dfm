object TabBox: TTabBox
  Left = 10
  Top = 10
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Tab box'
  ClientHeight = 200
  ClientWidth = 300
  Position = poScreenCenter
  object Group: TPanel
    Left = 0
    Top = 40
    Width = 300
    Height = 60
    TabOrder = 1
    object Second: TButton
      Left = 100
      Top = 8
      Width = 75
      Height = 25
      Caption = 'Second'
      TabOrder = 1
    end
    object First: TButton
      Left = 8
      Top = 8
      Width = 75
      Height = 25
      Caption = 'First'
      TabOrder = 0
    end
  end
  object Lead: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Lead'
    TabOrder = 0
  end
  object NoStop: TButton
    Left = 8
    Top = 110
    Width = 75
    Height = 25
    Caption = 'No stop'
    TabOrder = 2
    TabStop = False
  end
  object Off: TButton
    Left = 100
    Top = 110
    Width = 75
    Height = 25
    Caption = 'Off'
    Enabled = False
    TabOrder = 3
  end
  object Tail: TCheckBox
    Left = 8
    Top = 150
    Width = 120
    Height = 21
    Caption = 'Tail'
    TabOrder = 4
  end
end
