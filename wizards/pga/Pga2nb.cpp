#include "Pga2nb.h"

PW_BEGIN_CLASS(TPGAForm, TSquareGridForm)
PW_END_CLASS()
