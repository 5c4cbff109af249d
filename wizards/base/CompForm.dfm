object ComponentWizardForm: TComponentWizardForm
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Component Wizard'
  ClientHeight = 420
  ClientWidth = 560
  Color = clBtnFace
  OnActivate = FormActivate
  OnDeactivate = FormDeactivate
  object CompWizard: TXPWizard
    Left = 0
    Top = 0
    Width = 560
    Height = 420
    Align = alClient
    Color = clWindow
    CaptionOnFirstPage = False
    CaptionOnLastPage = False
    CaptionImages = CaptionImages
    CaptionImageWidth = 253
    PageControl = XPPageControl1
    BackCaption = '< &Back'
    NextCaption = '&Next >'
    CancelCaption = '&Cancel'
    FinishCaption = '&Finish'
    OnBackClick = BackButtonClick
    OnNextClick = NextButtonClick
    OnFinshClick = CompWizardFinshClick
    OnCancelClick = CancelButtonClick
  end
  object XPPageControl1: TXPPageControl
    Left = 0
    Top = 0
    Width = 560
    Height = 300
    OnChange = WizardNotebookPageChanged
    object DummySheet: TXPTabSheet
      Caption = 'DummySheet'
    end
    object FinishSheet: TXPTabSheet
      Caption = 'FinishSheet'
      object Image_Finish: TImage
        Left = 0
        Top = 0
        Width = 164
        Height = 300
        Align = alLeft
        Picture.Data = @picture('WIZARD_FINISH.bmp', TCompressedBitmap)
      end
      object FinishLabel1: TLabel
        Left = 184
        Top = 40
        Width = 296
        Height = 40
        AutoSize = False
        Caption = 'The Wizard now has enough information to complete the task.'
        Font.Height = -16
        Font.Name = 'Arial'
        ParentFont = False
        WordWrap = True
      end
      object FinishLabel2: TLabel
        Left = 184
        Top = 100
        Width = 296
        Height = 40
        AutoSize = False
        Caption = 'Click on the Finish button to complete the task.'
        Font.Height = -16
        Font.Name = 'Arial'
        ParentFont = False
        WordWrap = True
      end
    end
  end
  object CaptionImages: TImageList
    Height = 74
    Width = 253
    Bitmap = @imagelist('WIZARD_CAPTION.bmp')
  end
end
