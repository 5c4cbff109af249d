object SampleForm: TSampleForm
  OldCreateOrder = True
  OnCreate = FormCreate
  Height = 300
  Width = 400
  object Panel1: TTestButton
    Caption = 'Panel'
    Target = Button2
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    Font.Color = clBtnFace
    object Button1: TTestButton
      Caption = 'It''s one'#13#10'line two'
      Count = -12
      Ratio = 2.5
      Enabled = False
      Kind = psDot
      Title = 'Wide '#1044
      Items.Strings = (
        'alpha'
        'beta' +
          ' gamma')
      OnClick = ButtonClick
      OnPageChanging = PageChanging
    end
  end
  object Button2: TTestButton
    Caption = 'Two'
    Target = SampleForm
    Image = Image1
    OnClick = ButtonClick
  end
  object Image1: TTestImage
    Picture.Data = @picture('sample.bmp', TBitmap)
  end
  object Images: TImageList
    Height = 2
    Width = 2
    Bitmap = @imagelist('sample.bmp')
    Left = 8
    Top = 16
  end
end
