inherited CapForm: TCapForm
  ClientHeight = 412
  ClientWidth = 502
  OnClose = FormClose
  inherited CompWizard: TXPWizard
    Width = 502
    Height = 412
    PageCaptions.Strings = (
      'Capacitors')
    PageInstructions.Strings = (
      ''
      'Define the board technology'
      'Define the pads dimensions'
      'Define the pads layout'
      'Define the outline type'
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
        Caption = 'What type of capacitor would you like to design?'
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
      object TypeComboBox: TXPComboBox
        Left = 200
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
      object NotebookBoardTech: TNotebook
        Left = 0
        Top = 32
        Width = 490
        Height = 240
        object TPage
          Left = 0
          Top = 0
          Caption = 'ThruHole'
          object ImagePadDimensions: TImage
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
            HotTrack = True
            TabOrder = 0
          end
          object EditCoordInternalSize: TEditCoord
            Left = 232
            Top = 73
            Width = 97
            Height = 21
            HotTrack = True
            TabOrder = 1
          end
          object EditCoordExternalSize2: TEditCoord
            Left = 232
            Top = 115
            Width = 97
            Height = 21
            HotTrack = True
            TabOrder = 2
          end
          object EditCoordHoleSize: TEditCoord
            Left = 232
            Top = 150
            Width = 97
            Height = 21
            HotTrack = True
            TabOrder = 3
          end
        end
        object TPage
          Left = 0
          Top = 0
          Caption = 'SMT'
          object ImagePadDimensions1: TImage
            Left = 16
            Top = 8
            Width = 200
            Height = 150
          end
          object EditCoordX: TEditCoord
            Left = 232
            Top = 20
            Width = 97
            Height = 21
            HotTrack = True
            TabOrder = 0
          end
          object EditCoordY: TEditCoord
            Left = 232
            Top = 70
            Width = 97
            Height = 21
            HotTrack = True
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
        HotTrack = True
        TabOrder = 0
      end
    end
    object XPTabSheet3: TXPTabSheet
      PageIndex = 4
      Caption = 'XPTabSheet3'
      object NotebookDefinition: TNotebook
        Left = 0
        Top = 0
        Width = 490
        Height = 280
        object TPage
          Left = 0
          Top = 0
          Caption = 'Surface Mount Tech'
          object Label5: TLabel
            Left = 16
            Top = 8
            Width = 460
            Height = 16
            Caption = 'Surface Mount Outline Definition'
            Transparent = True
          end
          object ImageSMOutline: TImage
            Left = 16
            Top = 40
            Width = 160
            Height = 100
          end
          object ComboBoxOutlineDefn: TXPComboBox
            Left = 200
            Top = 40
            Width = 180
            Height = 21
            Style = csDropDownList
            HotTrack = True
            TabOrder = 0
            Items.Strings = (
              'Non polarised Outline'
              'Polarised Outline')
            ItemIndex = 0
          end
        end
        object TPage
          Left = 0
          Top = 0
          Caption = 'ThruHole Tech'
          object Label6: TLabel
            Left = 16
            Top = 8
            Width = 460
            Height = 16
            Caption = 'Capacitor Outline Definition'
            Transparent = True
          end
          object Label7: TLabel
            Left = 16
            Top = 36
            Width = 460
            Height = 16
            Caption = 'Choose the capacitor''s polarity:'
            Transparent = True
          end
          object ComboBoxPolarity: TXPComboBox
            Left = 16
            Top = 56
            Width = 160
            Height = 21
            Style = csDropDownList
            HotTrack = True
            DropDownCount = 2
            TabOrder = 0
            Items.Strings = (
              'Not Polarised'
              'Polarised')
            ItemIndex = 0
          end
          object ImagePolarity: TImage
            Left = 200
            Top = 48
            Width = 64
            Height = 40
          end
          object Label8: TLabel
            Left = 16
            Top = 100
            Width = 460
            Height = 16
            Caption = 'Choose the capacitor''s mounting style:'
            Transparent = True
          end
          object ComboBoxMount: TXPComboBox
            Left = 16
            Top = 120
            Width = 160
            Height = 21
            Style = csDropDownList
            HotTrack = True
            DropDownCount = 2
            TabOrder = 1
            Items.Strings = (
              'Axial'
              'Radial')
            ItemIndex = 0
          end
          object ImageMount: TImage
            Left = 200
            Top = 112
            Width = 64
            Height = 40
          end
          object LabelGeometry: TLabel
            Left = 16
            Top = 164
            Width = 460
            Height = 16
            Caption = 'Choose the capacitor''s geometry:'
            Transparent = True
            Visible = False
          end
          object ComboBoxGeometry: TXPComboBox
            Left = 16
            Top = 184
            Width = 160
            Height = 21
            Style = csDropDownList
            HotTrack = True
            DropDownCount = 3
            TabOrder = 2
            Visible = False
            Items.Strings = (
              'Circle'
              'Oval'
              'Rectangle')
            ItemIndex = 0
          end
          object ImageGeometry: TImage
            Left = 200
            Top = 176
            Width = 64
            Height = 40
            Visible = False
          end
        end
      end
    end
    object XPTabSheet4: TXPTabSheet
      PageIndex = 5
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
        HotTrack = True
        TabOrder = 0
      end
      object EditCoordWidth: TEditCoord
        Left = 272
        Top = 136
        Width = 97
        Height = 21
        HotTrack = True
        TabOrder = 1
      end
    end
    object XPTabSheet5: TXPTabSheet
      PageIndex = 6
      Caption = 'XPTabSheet5'
      object Label11: TLabel
        Left = 16
        Top = 8
        Width = 460
        Height = 16
        Caption = 'What name should this capacitor have?'
        Transparent = True
      end
      object ComponentNameEdit: TXPEdit
        Left = 16
        Top = 40
        Width = 300
        Height = 21
        TabOrder = 0
        Text = 'Capacitor'
      end
    end
  end
end
