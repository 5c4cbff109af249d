object DemoWizard: TDemoWizard
  Left = 10
  Top = 10
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Padwright pages'
  ClientHeight = 330
  ClientWidth = 480
  Color = clWindow
  Position = poScreenCenter
  object Pages: TXPPageControl
    Left = 8
    Top = 8
    Width = 464
    Height = 314
    TabOrder = 0
    object First: TXPTabSheet
      Caption = '&First'
      object FirstNote: TLabel
        Left = 16
        Top = 16
        Width = 300
        Height = 16
        Caption = 'First page: the units'
      end
    end
    object Second: TXPTabSheet
      Caption = '&Second'
      object SecondNote: TLabel
        Left = 16
        Top = 16
        Width = 300
        Height = 16
        Caption = 'Second page: the pattern'
      end
    end
    object Third: TXPTabSheet
      Caption = '&Third'
      object ThirdNote: TLabel
        Left = 16
        Top = 16
        Width = 300
        Height = 16
        Caption = 'Third page: the dimensions'
      end
    end
  end
end
