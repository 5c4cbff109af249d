object OldOrderModule: TOldOrderModule
  OldCreateOrder = True
  OnCreate = ModuleCreate
  OnDestroy = ModuleDestroy
end
