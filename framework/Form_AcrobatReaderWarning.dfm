object AcrobatReaderWarning: TAcrobatReaderWarning
  Left = 597
  Top = 456
  BorderStyle = bsDialog
  Caption = 'Warning'
  ClientHeight = 126
  ClientWidth = 402
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  OldCreateOrder = False
  object Label1: TLabel
    Left = 52
    Top = 8
    Width = 344
    Height = 45
    Anchors = [akLeft, akTop, akRight]
    Caption = 'Some features of the Norvale Designer documentation system use functionality unavailable in your version of Acrobat Reader. We recommend version 6.0 or higher.'
    WordWrap = True
  end
  object Image1: TImage
    Left = 4
    Top = 8
    Width = 40
    Height = 40
    Picture.Data = @picture('ACROBATWARNING.bmp', TBitmap)
    Transparent = True
  end
  object Label2: TLabel
    Left = 52
    Top = 60
    Width = 344
    Height = 17
    Anchors = [akLeft, akTop, akRight]
    Caption = 'For the latest version check Adobe''s website at http://www.adobe.com.'
    WordWrap = True
  end
  object ButtonOK: TButton
    Left = 323
    Top = 92
    Width = 75
    Height = 25
    Anchors = [akRight, akBottom]
    Caption = 'OK'
    Default = True
    ModalResult = 1
  end
  object CheckBox1: TCheckBox
    Left = 16
    Top = 96
    Width = 215
    Height = 17
    Anchors = [akLeft, akRight, akBottom]
    Caption = '&Don''t show this again'
  end
end
