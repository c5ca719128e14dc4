/*
 * Forwards a reply unchanged to the singleton SDK manager.
 */
#include "net/sdk/callback_manager.h"

#include "net/sdk/sdk_manager.h"

void CallbackManager::SDKtoGameMessage(std::string message)
{
    SDKManager::Instance().OnHandleAndroidMsg(message);
}
