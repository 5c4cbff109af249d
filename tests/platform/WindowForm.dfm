object WindowForm: TWindowForm
  Left = 200
  Top = 100
  BorderStyle = bsSizeable
  Caption = 'Window form'
  ClientHeight = 200
  ClientWidth = 300
  BorderStyle = bsDialog
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  OldCreateOrder = False
  ActiveControl = Second
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Band: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 40
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object First: TButton
      Left = 8
      Top = 8
      Width = 75
      Height = 25
      Caption = '&First'
      TabOrder = 1
    end
    object Second: TButton
      Left = 100
      Top = 8
      Width = 75
      Height = 25
      Caption = '&Second'
      TabOrder = 0
    end
  end
  object Title: TLabel
    Left = 8
    Top = 50
    Width = 100
    Height = 16
    Caption = 'Title'
    Font.Name = 'Arial'
    ParentFont = False
    Transparent = True
  end
  object Pages: TNotebook
    Left = 8
    Top = 80
    Width = 200
    Height = 100
    PageIndex = 1
    object TPage
      Caption = 'First'
    end
    object TPage
      Caption = 'Second'
      object Inside: TLabel
        Left = 4
        Top = 4
        Caption = 'On page two'
      end
    end
  end
end
