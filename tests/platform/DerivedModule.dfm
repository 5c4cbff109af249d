inherited DerivedModule: TDerivedModule
  inherited Button1: TTestButton
    Caption = 'derived'
  end
  object Button3: TTestButton
    Target = Button1
  end
end
