object DemoWizard: TDemoWizard
  Left = 10
  Top = 10
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Padwright wizard'
  ClientHeight = 360
  ClientWidth = 500
  Color = clWindow
  Position = poScreenCenter
  object Wizard: TXPWizard
    Left = 0
    Top = 0
    Width = 500
    Height = 360
    Align = alClient
    Color = clWindow
    CaptionOnFirstPage = True
    CaptionOnLastPage = True
    PageControl = Pages
    CaptionImageWidth = 253
    PageCaptions.Strings = (
      'Units'
      'Pattern'
      'Dimensions')
    PageInstructions.Strings = (
      'Choose the unit system for the new footprint.'
      'Choose the package family.'
      'Give the pad sizes and the pitch.')
  end
  object Pages: TXPPageControl
    Left = 0
    Top = 0
    Width = 500
    Height = 240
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
