#include "app/ini/system_ini.h"

cSystemIni g_SystemIni;
