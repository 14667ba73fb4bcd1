#pragma once
#include <QWidget>
#include "low/Up.h"
