#include "comserver/ServerModule.h"

namespace tavrolin::comserver {

ServerModule& ServerModule::Instance() {
    static ServerModule module;
    return module;
}

const AddInFactory& ServerModule::Connections() {
    if (!connections_) connections_ = ConnectFactory(MakeAddinModule());
    return connections_;
}

}  // namespace tavrolin::comserver
