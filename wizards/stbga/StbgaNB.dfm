object StaggeredBGAForm: TStaggeredBGAForm
  Left = 200
  Top = 120
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Component Wizard'
  ClientHeight = 412
  ClientWidth = 502
  Color = clBtnFace
  OnActivate = FormActivate
  OnDeactivate = FormDeactivate
  object CompWizard: TXPWizard
    Left = 0
    Top = 0
    Width = 502
    Height = 412
    Align = alClient
    Color = clWindow
    CaptionOnFirstPage = False
    CaptionOnLastPage = False
    CaptionImages = CaptionImages
    CaptionImageWidth = 253
    BackCaption = '< &Back'
    NextCaption = '&Next >'
    CancelCaption = '&Cancel'
    FinishCaption = '&Finish'
    PageControl = XPPageControl1
    PageCaptions.Strings = (
      'Staggered Ball Grid Arrays (SBGA)')
    PageInstructions.Strings = (
      ''
      'Define the pads dimensions'
      'Define the pads layout'
      'Define the outline width'
      'Set the pads naming style'
      'Define the footprint layout'
      'Set the component name'
      '')
    OnBackClick = BackButtonClick
    OnNextClick = NextButtonClick
    OnFinshClick = CompWizardFinshClick
    OnCancelClick = CancelButtonClick
  end
  object XPPageControl1: TXPPageControl
    Left = 0
    Top = 74
    Width = 502
    Height = 290
    OnChange = WizardNotebookPageChanged
    object DummySheet: TXPTabSheet
      Caption = 'DummySheet'
      object Label0: TLabel
        Left = 16
        Top = 16
        Width = 40
        Height = 13
        Caption = 'Dummy'
      end
    end
    object XPTabSheet0: TXPTabSheet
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
        Caption = 'Type in the value of the pads'#39' diameter.'
      end
      object ExternalSizeEditCoord1: TEditCoord
        Left = 24
        Top = 80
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
        Left = 256
        Top = 72
        Width = 200
        Height = 140
        Transparent = True
      end
    end
    object XPTabSheet2: TXPTabSheet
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
      Caption = 'XPTabSheet4'
      object Label9: TLabel
        Left = 24
        Top = 16
        Width = 460
        Height = 13
        Caption = 'Define the layout of the SBGA footprint by selecting the proper values.'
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
        Increment = 2
        MaxValue = 51
        MinValue = 0
        Value = 5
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
        Value = 0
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
        Value = 0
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
        Increment = 2
        MaxValue = 51
        MinValue = 1
        Value = 11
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
      Caption = 'XPTabSheet5'
      object Label10: TLabel
        Left = 24
        Top = 16
        Width = 300
        Height = 13
        Caption = 'What name should this staggered BGA have?'
      end
      object ComponentNameEdit: TXPEdit
        Left = 24
        Top = 48
        Width = 250
        Height = 21
        Text = 'BGA'
      end
    end
    object XPTabSheet6: TXPTabSheet
      Caption = 'XPTabSheet6'
      object Image_Finish: TImage
        Left = 0
        Top = 0
        Width = 164
        Height = 290
        Align = alLeft
      end
      object Label11: TLabel
        Left = 184
        Top = 24
        Width = 300
        Height = 40
        Caption = 'The Wizard now has enough information to complete the task.'
        Font.Name = 'Arial'
        Font.Height = -16
        WordWrap = True
      end
      object Label12: TLabel
        Left = 184
        Top = 88
        Width = 300
        Height = 40
        Caption = 'Click on the Finish button to complete the task.'
        Font.Name = 'Arial'
        Font.Height = -16
        WordWrap = True
      end
    end
  end
  object CaptionImages: TImageList
    Height = 74
    Width = 253
  end
end
