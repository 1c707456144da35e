// The laboratory's links: every call reaches the singleton, made on first use.
#include "outside/CZQLaboratoryData.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"

namespace {

CZQLaboratoryData* lab() { return CZQLaboratoryData::getShareLocalizaion(); }

} // namespace

void installLabLinks(OutsideApi& api)
{
    auto& g = api.CZQLaboratoryData;
    // The pointer is dropped on purpose: the call serves only to have the singleton made before
    // the first real question.
    g.getShareLocalizaion.link([] { lab(); });
    g.fnGetLabName.link([](int kind) { return lab()->fnGetLabName(kind); });
    // The caller learns only whether there is an info for this kind; the pointer itself stays
    // behind the link.
    g.fnGetApplyLabInfo.link([](int kind) { return lab()->fnGetApplyLabInfo(kind) != nullptr; });
    g.fnCreateTruckOrderTimeCheck.link([](int seconds) { return lab()->fnCreateTruckOrderTimeCheck(seconds); });
    g.fnGetSellStandNpcObjsUpdateTime.link([] { return lab()->fnGetSellStandNpcObjsUpdateTime(); });
    g.fnLabCouponCount.link([](int kind) { return lab()->fnLabCouponCount(kind); });
    g.fnUpdateLabCouponCount.link([](int kind, int change) { lab()->fnUpdateLabCouponCount(kind, change); });
    // The pointer is good only as long as the caller's string, so text needed after the call has
    // to be copied.
    g.fnRecvServerData.link([](const std::string& text) { lab()->fnRecvServerData(text.c_str()); });
}
