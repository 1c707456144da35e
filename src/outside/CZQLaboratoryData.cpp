// Placeholder bodies until this file is written.
#include "outside/CZQLaboratoryData.h"

CZQLaboratoryData* CZQLaboratoryData::getShareLocalizaion() { return nullptr; }
void CZQLaboratoryData::destroyShared() { }
CZQLaboratoryData::~CZQLaboratoryData() = default;
const tagLABORATORYINFO* CZQLaboratoryData::fnGetApplyLabInfo(int) const { return nullptr; }
const tagLABORATORYDATA* CZQLaboratoryData::fnGetLabDataAtKind(int) const { return nullptr; }
const tagLABORATORYDATA* CZQLaboratoryData::fnGetSearchIndex(int) const { return nullptr; }
int CZQLaboratoryData::fnGetLabName(int) const { return 0; }
int CZQLaboratoryData::fnLabCouponCount(int) const { return 0; }
void CZQLaboratoryData::fnUpdateLabCouponCount(int, int) { }
int CZQLaboratoryData::fnCreateTruckOrderTimeCheck(int) const { return 0; }
int CZQLaboratoryData::fnGetSellStandNpcObjsUpdateTime() const { return 0; }
void CZQLaboratoryData::fnRecvServerData(const char*) { }
void CZQLaboratoryData::reset_lab_buff_coupon(const tagLABORATORYDATA*) { }
void CZQLaboratoryData::reset_lab_buff_card(const tagLABORATORYDATA*) { }
void CZQLaboratoryData::Recive_reset_lab_buff_coupon(AsyncHttpClient*, AsyncHttpResponse*) { }
void CZQLaboratoryData::Recive_reset_lab_buff_card(AsyncHttpClient*, AsyncHttpResponse*) { }
void CZQLaboratoryData::fnLabTimeCheck() { }
void CZQLaboratoryData::fnTick(float) { }
CZQLaboratoryData::CZQLaboratoryData() = default;
void CZQLaboratoryData::fnReadLabData() { }
