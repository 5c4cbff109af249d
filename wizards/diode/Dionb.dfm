inherited DiodeForm: TDiodeForm
  ClientHeight = 412
  ClientWidth = 502
  OnClose = FormClose
  inherited CompWizard: TXPWizard
    Width = 502
    Height = 412
    PageCaptions.Strings = (
      'Diodes')
    PageInstructions.Strings = (
      ''
      'Define the board technology'
      'Define the pads dimensions'
      'Define the pads layout'
      'Define the outline dimensions'
      'Set the component name'
      '')
    OnCancelClick = Button_CancelClick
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
        Caption = 'What type of diode would you like to design?'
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
      object ImageBoardTech: TImage
        Left = 16
        Top = 72
        Width = 160
        Height = 120
      end
      object ComboBoxTech: TXPComboBox
        Left = 200
        Top = 72
        Width = 180
        Height = 21
        Style = csDropDownList
        HotTrack = True
        TabOrder = 0
        OnChange = ComboBoxTechChange
        Items.Strings = (
          'Surface Mount'
          'Through Hole')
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
      object NotebookPads: TNotebook
        Left = 0
        Top = 32
        Width = 490
        Height = 240
        object TPage
          Left = 0
          Top = 0
          Caption = 'ThruHole'
          object ImagePadDefinitions: TImage
            Left = 16
            Top = 8
            Width = 200
            Height = 150
          end
          object EditCoordExternalSize1: TEditCoord
            Left = 232
            Top = 31
            Width = 97
            Height = 21
            HotTrack = False
            TabOrder = 0
          end
          object EditCoordInternalSize: TEditCoord
            Left = 232
            Top = 73
            Width = 97
            Height = 21
            HotTrack = False
            TabOrder = 1
          end
          object EditCoordExternalSize2: TEditCoord
            Left = 232
            Top = 115
            Width = 97
            Height = 21
            HotTrack = False
            TabOrder = 2
          end
          object EditCoordHoleSize: TEditCoord
            Left = 232
            Top = 150
            Width = 97
            Height = 21
            HotTrack = False
            TabOrder = 3
          end
        end
        object TPage
          Left = 0
          Top = 0
          Caption = 'SM'
          object ImagePadDefinitions1: TImage
            Left = 16
            Top = 8
            Width = 200
            Height = 150
          end
          object EditCoordXSize: TEditCoord
            Left = 232
            Top = 20
            Width = 97
            Height = 21
            HotTrack = False
            TabOrder = 0
          end
          object EditCoordYSize: TEditCoord
            Left = 232
            Top = 70
            Width = 97
            Height = 21
            HotTrack = False
            TabOrder = 1
          end
        end
      end
    end
    object XPTabSheet2: TXPTabSheet
      PageIndex = 3
      Caption = 'XPTabSheet2'
      object Label4: TLabel
        Left = 16
        Top = 8
        Width = 460
        Height = 16
        Caption = 'How should the pads be relatively positioned?'
        Transparent = True
      end
      object ImagePadPlacement: TImage
        Left = 16
        Top = 40
        Width = 240
        Height = 120
      end
      object EditCoordPlacement: TEditCoord
        Left = 272
        Top = 64
        Width = 97
        Height = 21
        HotTrack = False
        TabOrder = 0
      end
    end
    object XPTabSheet3: TXPTabSheet
      PageIndex = 4
      Caption = 'XPTabSheet3'
      object Label5: TLabel
        Left = 16
        Top = 8
        Width = 460
        Height = 16
        Caption = 'What is the height and width of the outline?'
        Transparent = True
      end
      object Label6: TLabel
        Left = 16
        Top = 32
        Width = 460
        Height = 16
        Caption = 'Type in the values of the outline height and width.'
        Transparent = True
      end
      object ImageOutline: TImage
        Left = 16
        Top = 64
        Width = 240
        Height = 130
      end
      object EditCoordClearance: TEditCoord
        Left = 272
        Top = 96
        Width = 97
        Height = 21
        HotTrack = False
        TabOrder = 0
      end
      object EditCoordWidth: TEditCoord
        Left = 272
        Top = 136
        Width = 97
        Height = 21
        HotTrack = False
        TabOrder = 1
      end
    end
    object XPTabSheet4: TXPTabSheet
      PageIndex = 5
      Caption = 'XPTabSheet4'
      object Label7: TLabel
        Left = 16
        Top = 8
        Width = 460
        Height = 16
        Caption = 'What name should this diode have?'
        Transparent = True
      end
      object ComponentNameEdit: TXPEdit
        Left = 16
        Top = 40
        Width = 300
        Height = 21
        TabOrder = 0
        Text = 'Diode'
      end
    end
  end
end
