inherited PGAForm: TPGAForm
  inherited CompWizard: TXPWizard
    PageCaptions.Strings = (
      'Pin Grid Arrays (PGA)')
    PageInstructions.Strings = (
      ''
      'Define the pads dimensions'
      'Define the pads layout'
      'Define the outline width'
      'Set the pads naming style'
      'Define the footprint layout'
      'Set the component name'
      '')
  end
  inherited XPPageControl1: TXPPageControl
    object XPTabSheet0: TXPTabSheet
      PageIndex = 1
      Caption = 'XPTabSheet0'
      object Label1: TLabel
        Left = 24
        Top = 16
        Width = 300
        Height = 13
        Caption = 'What dimensions should the pads have?'
      end
      object Label2: TLabel
        Left = 24
        Top = 40
        Width = 300
        Height = 13
        Caption = 'Type in the values of the pads'#39' dimensions.'
      end
      object ExternalSizeEditCoord1: TEditCoord
        Left = 24
        Top = 80
        Width = 121
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
      end
      object HoleSizeEditCoord: TEditCoord
        Left = 24
        Top = 128
        Width = 121
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
      end
      object PadStackImage: TImage
        Left = 280
        Top = 64
        Width = 150
        Height = 150
        Transparent = True
      end
    end
    object XPTabSheet1: TXPTabSheet
      PageIndex = 2
      Caption = 'XPTabSheet1'
      object Label3: TLabel
        Left = 24
        Top = 16
        Width = 300
        Height = 13
        Caption = 'How should the pads be relatively positioned?'
      end
      object Label4: TLabel
        Left = 24
        Top = 40
        Width = 300
        Height = 13
        Caption = 'Type in the values of the pad to pad distances.'
      end
      object PadSpacingEditCoord1: TEditCoord
        Left = 24
        Top = 80
        Width = 121
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        OnExit = PadSpacingEditCoord1Exit
      end
      object PadSpacingEditCoord2: TEditCoord
        Left = 24
        Top = 128
        Width = 121
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        OnExit = PadSpacingEditCoord2Exit
      end
      object PadSpacingImage: TImage
        Left = 272
        Top = 72
        Width = 170
        Height = 130
        Transparent = True
      end
    end
    object XPTabSheet2: TXPTabSheet
      PageIndex = 3
      Caption = 'XPTabSheet2'
      object Label5: TLabel
        Left = 24
        Top = 16
        Width = 300
        Height = 13
        Caption = 'What is the width of the outline?'
      end
      object Label6: TLabel
        Left = 24
        Top = 40
        Width = 300
        Height = 13
        Caption = 'Type in the value of the outline width.'
      end
      object WidthEditCoord: TEditCoord
        Left = 24
        Top = 80
        Width = 121
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
      end
      object OutlineImage: TImage
        Left = 296
        Top = 64
        Width = 120
        Height = 140
        Transparent = True
      end
    end
    object XPTabSheet3: TXPTabSheet
      PageIndex = 4
      Caption = 'XPTabSheet3'
      object Label7: TLabel
        Left = 24
        Top = 16
        Width = 300
        Height = 13
        Caption = 'How would you like the pads to be named?'
      end
      object Label8: TLabel
        Left = 24
        Top = 40
        Width = 300
        Height = 13
        Caption = 'Select a naming style from the list below:'
      end
      object NamingStyleCbB: TXPComboBox
        Left = 24
        Top = 80
        Width = 145
        Height = 21
        Style = csDropDownList
        HotTrack = True
        Items.Strings = (
          'Numeric'
          'Alpha Numeric')
        OnChange = NamingStyleCbBChange
      end
      object NamingImage: TImage
        Left = 280
        Top = 64
        Width = 150
        Height = 150
        Transparent = True
      end
    end
    object XPTabSheet4: TXPTabSheet
      PageIndex = 5
      Caption = 'XPTabSheet4'
      object Label9: TLabel
        Left = 24
        Top = 16
        Width = 460
        Height = 13
        Caption = 'Define the layout of the PGA footprint by selecting the proper values.'
      end
      object CutoutLabel: TLabel
        Left = 280
        Top = 60
        Width = 33
        Height = 13
        Caption = 'Cutout'
      end
      object SpinEdit1: TXPSpinEdit
        Left = 320
        Top = 56
        Width = 49
        Height = 21
        MaxValue = 50
        MinValue = 0
        Value = 8
        OnChange = SpinEdit1Change
      end
      object CornerLabel: TLabel
        Left = 200
        Top = 136
        Width = 31
        Height = 13
        Caption = 'Corner'
      end
      object SpinEdit2: TXPSpinEdit
        Left = 200
        Top = 152
        Width = 49
        Height = 21
        MaxValue = 50
        MinValue = 0
        Value = 2
        OnChange = SpinEdit2Change
      end
      object CenterLabel: TLabel
        Left = 432
        Top = 136
        Width = 31
        Height = 13
        Caption = 'Center'
      end
      object SpinEdit3: TXPSpinEdit
        Left = 432
        Top = 152
        Width = 49
        Height = 21
        MaxValue = 50
        MinValue = 0
        Value = 2
        OnChange = SpinEdit3Change
      end
      object RowsLabel: TLabel
        Left = 216
        Top = 244
        Width = 95
        Height = 13
        Caption = 'Rows and columns'
      end
      object NumberOfRowsSpinEdit: TXPSpinEdit
        Left = 320
        Top = 240
        Width = 49
        Height = 21
        MaxValue = 200
        MinValue = 0
        Value = 10
        OnChange = NumberOfRowsSpinEditChange
      end
      object Image8: TImage
        Left = 264
        Top = 80
        Width = 160
        Height = 160
      end
    end
    object XPTabSheet5: TXPTabSheet
      PageIndex = 6
      Caption = 'XPTabSheet5'
      object Label10: TLabel
        Left = 24
        Top = 16
        Width = 300
        Height = 13
        Caption = 'What name should this PGA have?'
      end
      object ComponentNameEdit: TXPEdit
        Left = 24
        Top = 48
        Width = 250
        Height = 21
        Text = 'PGA'
      end
    end
  end
end
