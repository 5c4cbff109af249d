object KFWWizardDialog: TKFWWizardDialog
  Left = 226
  Top = 48
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Component Wizard'
  ClientHeight = 412
  ClientWidth = 502
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  OldCreateOrder = True
  Position = poScreenCenter
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  object ChoiceWizard: TXPWizard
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
      ''
      'Component patterns'
      '')
    OnBackClick = BackButtonClick
    OnNextClick = NextButtonClick
    OnCancelClick = CancelButtonClick
  end
  object XPPageControl1: TXPPageControl
    Left = 0
    Top = 88
    Width = 502
    Height = 289
    ActivePage = XPTabSheet1
    OnChange = ChoiceNotebookPageChanged
    object XPTabSheet1: TXPTabSheet
      object StrokeImage1: TImage
        Left = 0
        Top = 0
        Width = 160
        Height = 270
        Align = alLeft
        AutoSize = True
        Picture.Data = @picture('KFWINTRO.bmp', TCompressedBitmap)
      end
      object Label8: TLabel
        Left = 168
        Top = 56
        Width = 315
        Height = 66
        Anchors = [akLeft, akBottom]
        AutoSize = False
        Caption = 'PCB Component Wizard'
        Font.Height = -29
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        Transparent = True
        WordWrap = True
      end
      object RichEdit1: TRichEdit
        Left = 168
        Top = 136
        Width = 311
        Height = 89
        Anchors = [akLeft, akRight, akBottom]
        BorderStyle = bsNone
        Enabled = False
        Font.Height = -16
        Font.Name = 'Arial'
        ParentColor = True
        ReadOnly = True
      end
    end
    object XPTabSheet2: TXPTabSheet
      object Label3: TLabel
        Left = 24
        Top = 216
        Width = 284
        Height = 13
        Caption = 'What unit would you like to use to describe this component?'
        Transparent = True
      end
      object Label1: TLabel
        Left = 272
        Top = 240
        Width = 62
        Height = 13
        Caption = 'Select a unit:'
        Transparent = True
      end
      object Label2: TLabel
        Left = 24
        Top = 24
        Width = 318
        Height = 13
        Caption = 'Select from the list the pattern of the component you wish to create:'
      end
      object EditUnit1: TEditUnit
        Left = 352
        Top = 236
        Width = 121
        Height = 21
        ItemHeight = 13
        Style = csDropDownList
      end
      object DLLSubWizardListBoxBox: TXPListBox
        Left = 144
        Top = 48
        Width = 329
        Height = 161
        Style = lbStandard
        OnDrawItem = PatternComboBox1DrawItem
      end
    end
    object DummySheet: TXPTabSheet
      object Label4: TLabel
        Left = 16
        Top = 16
        Caption = 'Dummy'
      end
    end
  end
  object CaptionImages: TImageList
    Height = 74
    Width = 253
    Bitmap = @imagelist('KFWCAPTION.bmp')
  end
end
