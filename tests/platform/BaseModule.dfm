object BaseModule: TBaseModule
  object Button1: TTestButton
    Caption = 'base'
    Count = 1
  end
end
