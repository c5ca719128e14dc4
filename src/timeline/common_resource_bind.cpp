/*
 * Records on a marker which kind of object it stands for and the ids that go with it. Each
 * initialiser writes only the fields it names, so a marker initialised twice keeps older values in
 * the rest.
 */
#include "timeline/common_resource_bind.h"

void CommonResourceBind::SetInstanceUnlessNone(std::int32_t instanceId)
{
    if (instanceId != -1) {
        m_bindInstanceID = instanceId;
    }
}

void CommonResourceBind::InitForStandAlongBind(std::int32_t assetId, std::int32_t instanceId)
{
    m_bindType = kStandAlone;
    m_bindAssetID = assetId;
    SetInstanceUnlessNone(instanceId);
}

void CommonResourceBind::InitForUIHandler(std::int32_t assetId, std::int32_t instanceId)
{
    m_bindType = kScreen;
    m_bindAssetID = assetId;
    SetInstanceUnlessNone(instanceId);
}

// Leaves the asset id as it was.
void CommonResourceBind::InitForSceneObject(std::int32_t instanceId)
{
    m_bindType = kSceneObject;
    SetInstanceUnlessNone(instanceId);
}

// Takes no instance id, so the stored one stays.
void CommonResourceBind::InitForMapEditorBind(std::int32_t assetId, std::int32_t mapEditorId, std::int32_t idType)
{
    m_bindType = kMapEditor;
    m_bindAssetID = assetId;
    m_mapEditorID = mapEditorId;
    m_mapEditorIDType = idType;
}
