object WizardPanelBox: TWizardPanelBox
  Left = 10
  Top = 10
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Wizard panel box'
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
    CaptionOnFirstPage = False
    CaptionOnLastPage = False
    PageControl = Pages
    CaptionImageWidth = 253
    PageCaptions.Strings = (
      'Units'
      'Pattern')
    PageInstructions.Strings = (
      'Choose the units.'
      'Choose the pattern.'
      'Give the dimensions.')
    OnFinshClick = CompWizardFinshClick
  end
  object Pages: TXPPageControl
    Left = 0
    Top = 0
    Width = 500
    Height = 240
    ActivePage = Third
    object First: TXPTabSheet
      Caption = 'First'
      object FirstCheck: TCheckBox
        Left = 16
        Top = 16
        Width = 120
        Height = 21
        Caption = 'Metric'
        TabOrder = 0
      end
    end
    object Second: TXPTabSheet
      Caption = 'Second'
    end
    object Third: TXPTabSheet
      Caption = 'Third'
    end
  end
end
