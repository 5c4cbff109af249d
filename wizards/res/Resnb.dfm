inherited ResForm: TResForm
  ClientHeight = 412
  ClientWidth = 502
  inherited CompWizard: TXPWizard
    Width = 502
    Height = 412
    PageCaptions.Strings = (
      'Resistors')
    PageInstructions.Strings = (
      ''
      'Define the board technology'
      'Define the pads dimensions'
      'Define the pads dimensions'
      'Define the pads layout'
      'Define the outline dimensions'
      'Set the component name'
      '')
    OnPageChanging = CompWizardPageChanging
  end
  inherited XPPageControl1: TXPPageControl
    Width = 502
    object XPTabSheet0: TXPTabSheet
      PageIndex = 1
      Caption = 'XPTabSheet0'
      object Label1: TLabel
        Left = 16
        Top = 8
        Width = 460
        Height = 16
        Caption = 'What type of resistor would you like to design?'
        Transparent = True
      end
      object Label2: TLabel
        Left = 16
        Top = 40
        Width = 460
        Height = 16
        Caption = 'Choose the board technology from the list below:'
        Transparent = True
      end
      object TypeComboBox: TXPComboBox
        Left = 16
        Top = 72
        Width = 180
        Height = 21
        Style = csDropDownList
        HotTrack = True
        TabOrder = 0
        OnChange = TypeComboBoxChange
        Items.Strings = (
          'Through Hole'
          'Surface Mount')
        ItemIndex = 0
      end
    end
    object XPTabSheet1: TXPTabSheet
      PageIndex = 2
      Caption = 'XPTabSheet1'
      object Label3: TLabel
        Left = 16
        Top = 8
        Width = 460
        Height = 16
        Caption = 'What dimensions should the pads have?'
        Transparent = True
      end
      object Label4: TLabel
        Left = 16
        Top = 32
        Width = 460
        Height = 16
        Caption = 'Type in the values of the pads'' dimensions.'
        Transparent = True
      end
      object PadStackImage: TImage
        Left = 16
        Top = 64
        Width = 200
        Height = 150
      end
      object ExternalSizeEditCoord1: TEditCoord
        Left = 232
        Top = 87
        Width = 97
        Height = 21
        HotTrack = False
        Hint = 'Click here to type in the desired value.'
        ParentShowHint = False
        ShowHint = True
        TabOrder = 0
        OnExit = ExternalSizeEditCoord1Exit
      end
      object InternalSizeEditCoord: TEditCoord
        Left = 232
        Top = 129
        Width = 97
        Height = 21
        HotTrack = False
        Hint = 'Click here to type in the desired value.'
        ParentShowHint = False
        ShowHint = True
        TabOrder = 1
      end
      object ExternalSizeEditCoord2: TEditCoord
        Left = 232
        Top = 171
        Width = 97
        Height = 21
        HotTrack = False
        TabOrder = 2
        OnExit = ExternalSizeEditCoord2Exit
      end
      object HoleSizeEditCoord: TEditCoord
        Left = 232
        Top = 206
        Width = 97
        Height = 21
        HotTrack = False
        Hint = 'Click here to type in the desired value.'
        ParentShowHint = False
        ShowHint = True
        TabOrder = 3
      end
    end
    object XPTabSheet2: TXPTabSheet
      PageIndex = 3
      Caption = 'XPTabSheet2'
      object Label5: TLabel
        Left = 16
        Top = 8
        Width = 460
        Height = 16
        Caption = 'What dimensions should the pads have?'
        Transparent = True
      end
      object Label6: TLabel
        Left = 16
        Top = 32
        Width = 460
        Height = 16
        Caption = 'Type in the values of the pads'' dimensions.'
        Transparent = True
      end
      object SM_PadImage: TImage
        Left = 16
        Top = 64
        Width = 200
        Height = 150
      end
      object XSizeEditCoord: TEditCoord
        Left = 232
        Top = 76
        Width = 97
        Height = 21
        HotTrack = False
        Hint = 'Click here to type in the desired value.'
        ParentShowHint = False
        ShowHint = True
        TabOrder = 0
      end
      object YSizeEditCoord: TEditCoord
        Left = 232
        Top = 126
        Width = 97
        Height = 21
        HotTrack = False
        Hint = 'Click here to type in the desired value.'
        ParentShowHint = False
        ShowHint = True
        TabOrder = 1
      end
    end
    object XPTabSheet3: TXPTabSheet
      PageIndex = 4
      Caption = 'XPTabSheet3'
      object Label7: TLabel
        Left = 16
        Top = 8
        Width = 460
        Height = 16
        Caption = 'How should the pads be relatively positioned?'
        Transparent = True
      end
      object Label8: TLabel
        Left = 16
        Top = 32
        Width = 460
        Height = 16
        Caption = 'Type in the value of the pad to pad distance.'
        Transparent = True
      end
      object PadSpacingImage: TImage
        Left = 16
        Top = 64
        Width = 240
        Height = 120
      end
      object PadSpacingEditCoord1: TEditCoord
        Left = 272
        Top = 88
        Width = 97
        Height = 21
        HotTrack = False
        Hint = 'Click here to type in the desired value.'
        ParentShowHint = False
        ShowHint = True
        TabOrder = 0
      end
    end
    object XPTabSheet4: TXPTabSheet
      PageIndex = 5
      Caption = 'XPTabSheet4'
      object Label9: TLabel
        Left = 16
        Top = 8
        Width = 460
        Height = 16
        Caption = 'What is the height and width of the outline?'
        Transparent = True
      end
      object Label10: TLabel
        Left = 16
        Top = 32
        Width = 460
        Height = 16
        Caption = 'Type in the values of the outline height and width.'
        Transparent = True
      end
      object OutlineImage: TImage
        Left = 16
        Top = 96
        Width = 240
        Height = 130
      end
      object ClearanceEditCoord: TEditCoord
        Left = 232
        Top = 64
        Width = 97
        Height = 21
        HotTrack = False
        Hint = 'Click here to type in the desired value.'
        ParentShowHint = False
        ShowHint = True
        TabOrder = 0
      end
      object WidthEditCoord: TEditCoord
        Left = 400
        Top = 64
        Width = 97
        Height = 21
        HotTrack = False
        Hint = 'Click here to type in the desired value.'
        ParentShowHint = False
        ShowHint = True
        TabOrder = 1
      end
    end
    object XPTabSheet5: TXPTabSheet
      PageIndex = 6
      Caption = 'XPTabSheet5'
      object Label11: TLabel
        Left = 16
        Top = 8
        Width = 460
        Height = 16
        Caption = 'What name should this resistor have?'
        Transparent = True
      end
      object ComponentNameEdit: TXPEdit
        Left = 16
        Top = 40
        Width = 300
        Height = 21
        TabOrder = 0
        Text = 'Resistor'
      end
    end
  end
end
