inherited QuadForm: TQuadForm
  Width = 510
  Height = 450
  inherited CompWizard: TXPWizard
    Width = 502
    Height = 416
    PageCaptions.Strings = (
      'Quad Packs (QUAD)')
    PageInstructions.Strings = (
      ''
      'Define the pads dimensions'
      'Define the pads shape'
      'Define the outline width'
      'Define the pads layout'
      'Set the pads naming style'
      'Set number of the pads'
      'Set the component name'
      '')
  end
  inherited XPPageControl1: TXPPageControl
    Left = 0
    Top = 88
    Width = 502
    Height = 289
    inherited DummySheet: TXPTabSheet
      object DummyLabel: TLabel
        Left = 16
        Top = 12
        Width = 460
        Height = 16
        Caption = 'Dummy'
        Transparent = True
      end
    end
    object XPTabSheet0: TXPTabSheet
      Caption = 'XPTabSheet0'
      PageIndex = 1
      object QuestionLabel0: TLabel
        Left = 16
        Top = 12
        Width = 460
        Height = 16
        Caption = 'What dimensions should the pads have?'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object InstructionLabel0: TLabel
        Left = 16
        Top = 36
        Width = 460
        Height = 16
        Caption = 'Type in the values of the pads'' dimensions.'
        Transparent = True
      end
      object QuadPadImage: TImage
        Left = 40
        Top = 68
        Width = 160
        Height = 120
      end
      object CommonPadsSizeXEditCoord: TEditCoord
        Left = 56
        Top = 196
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 0
      end
      object CommonPadsSizeYEditCoord: TEditCoord
        Left = 216
        Top = 116
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 1
      end
    end
    object XPTabSheet1: TXPTabSheet
      Caption = 'XPTabSheet1'
      PageIndex = 2
      object QuestionLabel1: TLabel
        Left = 16
        Top = 12
        Width = 460
        Height = 16
        Caption = 'What shapes should the pads have?'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object InstructionLabel1: TLabel
        Left = 16
        Top = 36
        Width = 460
        Height = 16
        Caption = 'Select the pads'' shapes from the lists below.'
        Transparent = True
      end
      object PadOneLabel: TLabel
        Left = 40
        Top = 76
        Width = 200
        Height = 16
        Caption = 'For the first pad:'
        Transparent = True
      end
      object PadOneEditShape: TEditShape
        Left = 40
        Top = 96
        Width = 121
        Height = 21
        TabOrder = 0
        OnChange = PadOneEditShapeChange
      end
      object PadOneShapeImage: TImage
        Left = 184
        Top = 82
        Width = 48
        Height = 48
      end
      object CommonPadsLabel: TLabel
        Left = 40
        Top = 156
        Width = 200
        Height = 16
        Caption = 'For the other pads:'
        Transparent = True
      end
      object CommonPadsEditShape: TEditShape
        Left = 40
        Top = 176
        Width = 121
        Height = 21
        TabOrder = 1
        OnChange = CommonPadsEditShapeChange
      end
      object CommonPadsShapeImage: TImage
        Left = 184
        Top = 162
        Width = 48
        Height = 48
      end
    end
    object XPTabSheet2: TXPTabSheet
      Caption = 'XPTabSheet2'
      PageIndex = 3
      object QuestionLabel2: TLabel
        Left = 16
        Top = 12
        Width = 460
        Height = 16
        Caption = 'What is the width of the outline?'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object InstructionLabel2: TLabel
        Left = 16
        Top = 36
        Width = 460
        Height = 16
        Caption = 'Type in the value of the outline width.'
        Transparent = True
      end
      object QuadOutlineImage: TImage
        Left = 40
        Top = 68
        Width = 200
        Height = 150
      end
      object WidthEditCoord: TEditCoord
        Left = 264
        Top = 132
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 0
      end
    end
    object XPTabSheet3: TXPTabSheet
      Caption = 'XPTabSheet3'
      PageIndex = 4
      object QuestionLabel3: TLabel
        Left = 16
        Top = 12
        Width = 460
        Height = 16
        Caption = 'How should the pads be relatively positioned?'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object InstructionLabel3: TLabel
        Left = 16
        Top = 36
        Width = 460
        Height = 16
        Caption = 'Type in the values of the pad spacings and row offsets.'
        Transparent = True
      end
      object PadSpacingImage: TImage
        Left = 24
        Top = 68
        Width = 200
        Height = 150
      end
      object PadSpacingXEditCoord: TEditCoord
        Left = 248
        Top = 76
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 0
      end
      object PadSpacingYEditCoord: TEditCoord
        Left = 248
        Top = 108
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 1
      end
      object RowOffsetXEditCoord: TEditCoord
        Left = 248
        Top = 156
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 2
      end
      object RowOffsetYEditCoord: TEditCoord
        Left = 248
        Top = 188
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 3
      end
    end
    object XPTabSheet4: TXPTabSheet
      Caption = 'XPTabSheet4'
      PageIndex = 5
      object QuestionLabel4: TLabel
        Left = 16
        Top = 12
        Width = 460
        Height = 16
        Caption = 'How would you like the pads to be named?'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object InstructionLabel4: TLabel
        Left = 16
        Top = 36
        Width = 460
        Height = 16
        Caption = 'Choose the first pad location, and the naming direction by clicking on it:'
        Transparent = True
      end
      object QuadImage: TImage
        Left = 240
        Top = 104
        Width = 216
        Height = 120
      end
      object PadOneTopLeftRadioButton: TXPRadioButton
        Left = 280
        Top = 128
        Width = 16
        Height = 17
        Hint = 'Click here to choose the first pad position.'
        ShowHint = True
        TabOrder = 0
        Checked = True
      end
      object PadOneTopMidRadioButton: TXPRadioButton
        Left = 348
        Top = 128
        Width = 16
        Height = 17
        Hint = 'Click here to choose the first pad position.'
        ShowHint = True
        TabOrder = 1
      end
      object PadOneTopRightRadioButton: TXPRadioButton
        Left = 416
        Top = 128
        Width = 16
        Height = 17
        Hint = 'Click here to choose the first pad position.'
        ShowHint = True
        TabOrder = 2
      end
      object PadOneRightMidRadioButton: TXPRadioButton
        Left = 416
        Top = 156
        Width = 16
        Height = 17
        Hint = 'Click here to choose the first pad position.'
        ShowHint = True
        TabOrder = 3
      end
      object PadOneLeftMidRadioButton: TXPRadioButton
        Left = 280
        Top = 156
        Width = 16
        Height = 17
        Hint = 'Click here to choose the first pad position.'
        ShowHint = True
        TabOrder = 4
      end
      object PadOneBotLeftRadioButton: TXPRadioButton
        Left = 280
        Top = 184
        Width = 16
        Height = 17
        Hint = 'Click here to choose the first pad position.'
        ShowHint = True
        TabOrder = 5
      end
      object PadOneBotMidRadioButton: TXPRadioButton
        Left = 348
        Top = 184
        Width = 16
        Height = 17
        Hint = 'Click here to choose the first pad position.'
        ShowHint = True
        TabOrder = 6
      end
      object PadOneBotRightRadioButton: TXPRadioButton
        Left = 416
        Top = 184
        Width = 16
        Height = 17
        Hint = 'Click here to choose the first pad position.'
        ShowHint = True
        TabOrder = 7
      end
      object NamingOrderImage: TImage
        Left = 316
        Top = 148
        Width = 80
        Height = 32
        Hint = 'Clik here to select the naming order.'
        ShowHint = True
        OnClick = NamingOrderImageClick
      end
    end
    object XPTabSheet5: TXPTabSheet
      Caption = 'XPTabSheet5'
      PageIndex = 6
      object QuestionLabel5: TLabel
        Left = 16
        Top = 12
        Width = 460
        Height = 16
        Caption = 'How many pads in the X and Y directions should this Quad have?'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object InstructionLabel5: TLabel
        Left = 16
        Top = 36
        Width = 460
        Height = 16
        Caption = 'Select values for the numbers of pads in the X and Y directions.'
        Transparent = True
      end
      object QuadImage2: TImage
        Left = 40
        Top = 76
        Width = 216
        Height = 120
      end
      object NumberOfColumnsSpinEdit: TXPSpinEdit
        Left = 296
        Top = 100
        Width = 80
        Height = 21
        Increment = 1
        MaxValue = 0
        MinValue = 0
        TabOrder = 0
      end
      object NumberOfRowsSpinEdit: TXPSpinEdit
        Left = 296
        Top = 148
        Width = 80
        Height = 21
        Increment = 1
        MaxValue = 0
        MinValue = 0
        TabOrder = 1
      end
    end
    object XPTabSheet6: TXPTabSheet
      Caption = 'XPTabSheet6'
      PageIndex = 7
      object QuestionLabel6: TLabel
        Left = 16
        Top = 12
        Width = 460
        Height = 16
        Caption = 'What name should this Quad have?'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object ComponentNameEdit: TXPEdit
        Left = 40
        Top = 80
        Width = 250
        Height = 21
        TabOrder = 0
      end
    end
  end
end
