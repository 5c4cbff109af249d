inherited EdgeConnectorForm: TEdgeConnectorForm
  Width = 510
  Height = 450
  inherited CompWizard: TXPWizard
    Width = 502
    Height = 416
    PageCaptions.Strings = (
      'Edge Connectors')
    PageInstructions.Strings = (
      ''
      'Define the pads dimensions'
      'Define the pads layout'
      'Set number of the pads and the naming style'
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
      object PadImage: TImage
        Left = 40
        Top = 60
        Width = 120
        Height = 160
      end
      object CommonPadsSizeXEditCoord: TEditCoord
        Left = 40
        Top = 228
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 0
      end
      object CommonPadsSizeYEditCoord: TEditCoord
        Left = 176
        Top = 112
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
        Caption = 'How should the pads be relatively positioned?'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object InstructionLabel1: TLabel
        Left = 16
        Top = 36
        Width = 460
        Height = 16
        Caption = 'Type in the value of the pad to pad distance.'
        Transparent = True
      end
      object PadSpacingImage: TImage
        Left = 24
        Top = 68
        Width = 240
        Height = 100
      end
      object PadSpacingEditCoord: TEditCoord
        Left = 24
        Top = 180
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 0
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
        Caption = 'Select the number of pads and the naming order.'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object InstructionLabel2: TLabel
        Left = 16
        Top = 36
        Width = 460
        Height = 16
        Caption = 'Click on the arrow to change the naming order.'
        Transparent = True
      end
      object NumberOfColumnsSpinEdit: TXPSpinEdit
        Left = 24
        Top = 68
        Width = 80
        Height = 21
        Increment = 1
        MaxValue = 0
        MinValue = 0
        Value = 25
        TabOrder = 0
      end
      object EdgeConnectorImage: TImage
        Left = 24
        Top = 104
        Width = 320
        Height = 90
      end
      object NamingDirectionImage: TImage
        Left = 124
        Top = 204
        Width = 120
        Height = 24
        OnClick = NamingDirectionImageClick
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
        Caption = 'What name should this edge connector have?'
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
