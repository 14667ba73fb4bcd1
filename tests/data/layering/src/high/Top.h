#pragma once
#include "low/Up.h"
#include <QWidget>
#include <vector>
