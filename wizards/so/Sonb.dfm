object SOForm: TSOForm
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Component Wizard'
  ClientHeight = 412
  ClientWidth = 502
  Color = clBtnFace
  OldCreateOrder = False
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
      'Small Outline Packages (SOP)')
    PageInstructions.Strings = (
      ''
      'Define the pads dimensions'
      'Define the pads layout'
      'Define the outline width'
      'Set number of the pads'
      'Set the component name'
      '')
    OnBackClick = BackButtonClick
    OnNextClick = NextButtonClick
    OnFinshClick = CompWizardFinshClick
    OnCancelClick = CancelButtonClick
  end
  object CaptionImages: TImageList
    Height = 74
    Width = 253
  end
  object XPPageControl1: TXPPageControl
    Left = 0
    Top = 88
    Width = 502
    Height = 289
    ActivePage = DummySheet
    TabsVisible = False
    OnChange = WizardNotebookPageChanged
    object DummySheet: TXPTabSheet
      Caption = 'DummySheet'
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
      object PadStackImage: TImage
        Left = 40
        Top = 68
        Width = 160
        Height = 120
      end
      object SizeXEditCoord: TEditCoord
        Left = 56
        Top = 196
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 0
      end
      object SizeYEditCoord: TEditCoord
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
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 0
      end
      object PadSpacingYEditCoord: TEditCoord
        Left = 248
        Top = 100
        Width = 100
        Height = 21
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 1
      end
    end
    object XPTabSheet2: TXPTabSheet
      Caption = 'XPTabSheet2'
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
        Hint = 'Click here to type in the desired value.'
        ShowHint = True
        TabOrder = 0
      end
    end
    object XPTabSheet3: TXPTabSheet
      Caption = 'XPTabSheet3'
      object QuestionLabel3: TLabel
        Left = 16
        Top = 12
        Width = 460
        Height = 16
        Caption = 'How many pads should this SOP have?'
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
        TabOrder = 0
        OnChange = NumberOfPinsSpinEditChange
      end
      object SOImage: TImage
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
      object QuestionLabel4: TLabel
        Left = 16
        Top = 12
        Width = 460
        Height = 16
        Caption = 'What name should this SOP have?'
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
    object XPTabSheet5: TXPTabSheet
      Caption = 'XPTabSheet5'
      object Image_Finish: TImage
        Left = 0
        Top = 0
        Width = 164
        Height = 289
        Align = alLeft
      end
      object FinishLabel1: TLabel
        Left = 184
        Top = 24
        Width = 300
        Height = 56
        Caption = 'The Wizard now has enough information to complete the task.'
        WordWrap = True
        Transparent = True
        Font.Name = 'Arial'
        Font.Height = -16
        ParentFont = False
      end
      object FinishLabel2: TLabel
        Left = 184
        Top = 96
        Width = 300
        Height = 56
        Caption = 'Click on the Finish button to complete the task.'
        WordWrap = True
        Transparent = True
        Font.Name = 'Arial'
        Font.Height = -16
        ParentFont = False
      end
    end
  end
end
