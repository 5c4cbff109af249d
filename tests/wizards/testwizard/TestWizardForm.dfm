inherited TestWizardForm: TTestWizardForm
  inherited CompWizard: TXPWizard
    PageCaptions.Strings = (
      'Test Wizard (TEST)')
    PageInstructions.Strings = (
      ''
      'Name the footprint and give its pad.'
      'Choose the numbering and the pad shape.'
      '')
  end
  inherited XPPageControl1: TXPPageControl
    object QuestionOne: TXPTabSheet
      Caption = 'QuestionOne'
      object LabelName: TLabel
        Left = 16
        Top = 20
        Width = 120
        Height = 16
        Caption = 'Name'
      end
      object EditName: TXPEdit
        Left = 150
        Top = 16
        Width = 140
        Height = 21
        Text = 'TEST1'
      end
      object LabelPadSize: TLabel
        Left = 16
        Top = 52
        Width = 120
        Height = 16
        Caption = 'Pad size'
      end
      object EditPadSize: TEditCoord
        Left = 150
        Top = 48
        Width = 140
        Height = 21
      end
      object LabelOffset: TLabel
        Left = 16
        Top = 84
        Width = 120
        Height = 16
        Caption = 'Offset'
      end
      object EditOffset: TEditCoord
        Left = 150
        Top = 80
        Width = 140
        Height = 21
      end
      object LabelCount: TLabel
        Left = 16
        Top = 116
        Width = 120
        Height = 16
        Caption = 'Count'
      end
      object EditCount: TXPSpinEdit
        Left = 150
        Top = 112
        Width = 80
        Height = 21
        MinValue = 1
        MaxValue = 50
        Increment = 2
      end
    end
    object QuestionTwo: TXPTabSheet
      Caption = 'QuestionTwo'
      object Image_Pads: TImage
        Left = 300
        Top = 8
        Width = 164
        Height = 200
      end
      object RadioFirst: TXPRadioButton
        Left = 16
        Top = 16
        Width = 160
        Height = 17
        Caption = '&Clockwise'
        Checked = True
      end
      object RadioSecond: TXPRadioButton
        Left = 16
        Top = 40
        Width = 160
        Height = 17
        Caption = 'C&ounter-clockwise'
      end
      object EditShape: TEditShape
        Left = 16
        Top = 72
        Width = 160
        Height = 21
      end
    end
  end
end
