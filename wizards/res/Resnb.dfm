object ResForm: TResForm
  Left = 0
  Top = 0
  BorderIcons = []
  Caption = 'Component Wizard'
  ClientHeight = 412
  ClientWidth = 502
  Color = clWindow
  HorzScrollBar.Visible = False
  VertScrollBar.Visible = False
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
    PageControl = XPPageControl1
    CaptionImages = CaptionImages
    CaptionImageWidth = 253
    BackCaption = '< &Back'
    NextCaption = '&Next >'
    CancelCaption = '&Cancel'
    FinishCaption = '&Finish'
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
    OnBackClick = BackButtonClick
    OnNextClick = NextButtonClick
    OnFinshClick = CompWizardFinshClick
    OnCancelClick = CancelButtonClick
    OnPageChanging = CompWizardPageChanging
  end
  object XPPageControl1: TXPPageControl
    Left = 0
    Top = 0
    Width = 502
    Height = 290
    ActivePage = DummySheet
    OnChange = WizardNotebookPageChanged
    object DummySheet: TXPTabSheet
      Caption = 'DummySheet'
    end
    object XPTabSheet0: TXPTabSheet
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
    object XPTabSheet6: TXPTabSheet
      Caption = 'XPTabSheet6'
      object Image_Finish: TImage
        Left = 0
        Top = 0
        Width = 164
        Height = 290
        Align = alLeft
      end
      object FinishLabel1: TLabel
        Left = 184
        Top = 24
        Width = 300
        Height = 40
        Caption = 'The Wizard now has enough information to complete the task.'
        Transparent = True
        AutoSize = False
        WordWrap = True
        Font.Height = -16
        Font.Name = 'Arial'
        ParentFont = False
      end
      object FinishLabel2: TLabel
        Left = 184
        Top = 80
        Width = 300
        Height = 40
        Caption = 'Click on the Finish button to complete the task.'
        Transparent = True
        AutoSize = False
        WordWrap = True
        Font.Height = -16
        Font.Name = 'Arial'
        ParentFont = False
      end
    end
  end
  object CaptionImages: TImageList
    Height = 74
    Width = 253
  end
end
