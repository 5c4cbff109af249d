inherited DIPForm: TDIPForm
  ClientHeight = 412
  ClientWidth = 502
  inherited CompWizard: TXPWizard
    Width = 502
    Height = 412
    PageCaptions.Strings = (
      'Dual In-line Packages (DIP)')
    PageInstructions.Strings = (
      ''
      'Define the pads dimensions'
      'Define the pads layout'
      'Define the outline width'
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
      object PadStackImage: TImage
        Left = 24
        Top = 48
        Width = 200
        Height = 140
      end
      object ExternalSizeXEditCoord1: TEditCoord
        Left = 240
        Top = 62
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 0
        OnExit = ExternalSizeXEditCoord1Exit
      end
      object ExternalSizeYEditCoord1: TEditCoord
        Left = 352
        Top = 62
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 1
        OnExit = ExternalSizeYEditCoord1Exit
      end
      object HoleSizeEditCoord: TEditCoord
        Left = 240
        Top = 100
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 2
      end
      object InternalSizeXEditCoord: TEditCoord
        Left = 240
        Top = 126
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 3
      end
      object InternalSizeYEditCoord: TEditCoord
        Left = 352
        Top = 126
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 4
      end
      object ExternalSizeXEditCoord2: TEditCoord
        Left = 240
        Top = 166
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 5
        OnExit = ExternalSizeXEditCoord2Exit
      end
      object ExternalSizeYEditCoord2: TEditCoord
        Left = 352
        Top = 166
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 6
        OnExit = ExternalSizeYEditCoord2Exit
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
        Caption = 'Type in the values of the pad to pad distances.'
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
        Top = 180
        Width = 100
        Height = 21
        Hint = 'Click here and type in the desired value.'
        ShowHint = True
        TabOrder = 0
      end
      object PadSpacingYEditCoord: TEditCoord
        Left = 248
        Top = 100
        Width = 100
        Height = 21
        Hint = 'Click here and type in the desired value.'
        ShowHint = True
        TabOrder = 1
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
      object OutlineImage: TImage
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
        Hint = 'Click here and type in the desired value.'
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
        Caption = 'How many pads should this DIP have?'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object InstructionLabel3: TLabel
        Left = 16
        Top = 36
        Width = 460
        Height = 16
        Caption = 'Select a value for the total numer of pads:'
        Transparent = True
      end
      object NumberOfPinsSpinEdit: TXPSpinEdit
        Left = 40
        Top = 100
        Width = 80
        Height = 21
        Increment = 2
        MaxValue = 0
        MinValue = 0
        Value = 10
        TabOrder = 0
        OnChange = NumberOfPinsSpinEditChange
      end
      object DIPImage: TImage
        Left = 240
        Top = 60
        Width = 160
        Height = 150
      end
      object Label3: TLabel
        Left = 268
        Top = 212
        Width = 24
        Height = 16
        Caption = '5'
        Transparent = True
      end
      object Label5: TLabel
        Left = 358
        Top = 212
        Width = 24
        Height = 16
        Caption = '5'
        Transparent = True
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
        Caption = 'What name should this DIP have?'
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
