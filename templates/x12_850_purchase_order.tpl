# ASC X12 850 purchase order, in velmora's line syntax.
#
# The ISA segment names its own delimiters: the element separator is its 4th byte, the
# component separator its 105th and the segment terminator its 106th, so the ISA must be the
# fixed 106 bytes the standard prescribes. Each envelope level is closed by its trailer
# (IEA, GE, SE); their counts are not written.
#
# Loops are levels without a trailer: a loop runs from its first segment to the first segment
# of the next loop (N1 party, PO1 line item, CTT summary) or to the SE that ends the order.
# A segment is written in the level open at that point when that level lists it, and left
# out otherwise. A trailer line belongs to the header line right before it, so the loops come
# before the ST header, whose trailer SE closes the set and the loop still open in it.
#
# "Xnn" in the comments is the element's position in segment X: PartyName=N102 means that
# PartyName holds the 2nd element of the N1 segment.
HDTXT=<?xml version="1.0"?><X12Interchanges>
TLTXT=</X12Interchanges>

# ISA interchange header: ControlNumber=ISA13 (attribute); AuthorizationQualifier=ISA01,
#   AuthorizationInformation=ISA02, SecurityQualifier=ISA03, SecurityInformation=ISA04,
#   SenderQualifier=ISA05, SenderId=ISA06, ReceiverQualifier=ISA07, ReceiverId=ISA08,
#   InterchangeDate=ISA09, InterchangeTime=ISA10, RepetitionSeparator=ISA11 (U before
#   version 00402), VersionNumber=ISA12, AcknowledgmentRequested=ISA14, UsageIndicator=ISA15
#   (P production, T test), ComponentSeparator=ISA16
HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, ControlNumber=F13
RID=ISA, AuthorizationQualifier=F1, AuthorizationInformation=F2, SecurityQualifier=F3,
   ,SecurityInformation=F4, SenderQualifier=F5, SenderId=F6, ReceiverQualifier=F7,
   ,ReceiverId=F8, InterchangeDate=F9, InterchangeTime=F10, RepetitionSeparator=F11,
   ,VersionNumber=F12, AcknowledgmentRequested=F14, UsageIndicator=F15, ComponentSeparator=F16
TRA=IEA

# GS functional group header: FunctionalIdentifierCode=GS01 (PO), ControlNumber=GS06
#   (attributes); ApplicationSenderCode=GS02, ApplicationReceiverCode=GS03, Date=GS04,
#   Time=GS05, ResponsibleAgencyCode=GS07, VersionCode=GS08
HEA=GS<FunctionalGroup>, FunctionalIdentifierCode=F1, ControlNumber=F6
RID=GS, ApplicationSenderCode=F2, ApplicationReceiverCode=F3, Date=F4, Time=F5,
   ,ResponsibleAgencyCode=F7, VersionCode=F8
TRA=GE

# N1 party loop: Role=N101 (attribute: ST ship to, BT bill to, BY buyer, VN vendor, ...);
#   PartyName=N102, IdQualifier=N103, PartyId=N104
HEA=N1<Party>, Role=F1
RID=N1, PartyName=F2, IdQualifier=F3, PartyId=F4
# N2 additional name: Name=N201, Name=N202
RID=N2<AdditionalName>, Name=F1, Name=F2
# N3 address: AddressLine=N301, AddressLine=N302
RID=N3<Address>, AddressLine=F1, AddressLine=F2
# N4 location: City=N401, State=N402, PostalCode=N403, Country=N404
RID=N4<Location>, City=F1, State=F2, PostalCode=F3, Country=F4
# REF reference: Qualifier=REF01, Value=REF02, Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# PER contact: FunctionCode=PER01, ContactName=PER02; Communication: Qualifier=PER03/05/07,
#   Number=PER04/06/08
RID=PER<Contact>, FunctionCode=F1, ContactName=F2, Communication=[Qualifier=F3, Number=F4],
   ,Communication=[Qualifier=F5, Number=F6], Communication=[Qualifier=F7, Number=F8]
# FOB shipping terms: PaymentMethodCode=FOB01, LocationQualifier=FOB02, Location=FOB03
RID=FOB<ShippingTerms>, PaymentMethodCode=F1, LocationQualifier=F2, Location=F3
# TD1 carrier details (quantity and weight): PackagingCode=TD101, LadingQuantity=TD102,
#   WeightQualifier=TD106, Weight=TD107, WeightUnit=TD108
RID=TD1<CarrierQuantity>, PackagingCode=F1, LadingQuantity=F2, WeightQualifier=F6, Weight=F7,
   ,WeightUnit=F8
# TD5 carrier details (routing): RoutingSequenceCode=TD501, CarrierQualifier=TD502,
#   CarrierCode=TD503, MethodCode=TD504, Routing=TD505
RID=TD5<CarrierRouting>, RoutingSequenceCode=F1, CarrierQualifier=F2, CarrierCode=F3,
   ,MethodCode=F4, Routing=F5

# PO1 line item loop: LineNumber=PO101 (attribute); Quantity=PO102, UnitOfMeasure=PO103,
#   UnitPrice=PO104, PriceBasisCode=PO105; ProductId: Qualifier=PO106/08/10/12/14,
#   Id=PO107/09/11/13/15 (BP buyer's part, VN vendor's item, UP U.P.C., CB buyer's catalog, ...)
HEA=PO1<LineItem>, LineNumber=F1
RID=PO1, Quantity=F2, UnitOfMeasure=F3, UnitPrice=F4, PriceBasisCode=F5,
   ,ProductId=[Qualifier=F6, Id=F7], ProductId=[Qualifier=F8, Id=F9],
   ,ProductId=[Qualifier=F10, Id=F11], ProductId=[Qualifier=F12, Id=F13],
   ,ProductId=[Qualifier=F14, Id=F15]
# CUR currency: EntityIdentifierCode=CUR01, CurrencyCode=CUR02, ExchangeRate=CUR03
RID=CUR<Currency>, EntityIdentifierCode=F1, CurrencyCode=F2, ExchangeRate=F3
# CTP pricing: ClassOfTradeCode=CTP01, PriceIdentifierCode=CTP02, UnitPrice=CTP03,
#   Quantity=CTP04
RID=CTP<Pricing>, ClassOfTradeCode=F1, PriceIdentifierCode=F2, UnitPrice=F3, Quantity=F4
# PID product description: DescriptionType=PID01 (F free form), CharacteristicCode=PID02,
#   AgencyQualifier=PID03, DescriptionCode=PID04, Description=PID05
RID=PID<ProductDescription>, DescriptionType=F1, CharacteristicCode=F2, AgencyQualifier=F3,
   ,DescriptionCode=F4, Description=F5
# PO4 item physical details: Pack=PO401, Size=PO402, UnitOfMeasure=PO403,
#   PackagingCode=PO404, WeightQualifier=PO405, GrossWeightPerPack=PO406, WeightUnit=PO407,
#   GrossVolumePerPack=PO408, VolumeUnit=PO409, Length=PO410, Width=PO411, Height=PO412,
#   DimensionUnit=PO413
RID=PO4<PhysicalDetails>, Pack=F1, Size=F2, UnitOfMeasure=F3, PackagingCode=F4,
   ,WeightQualifier=F5, GrossWeightPerPack=F6, WeightUnit=F7, GrossVolumePerPack=F8,
   ,VolumeUnit=F9, Length=F10, Width=F11, Height=F12, DimensionUnit=F13
# REF reference: Qualifier=REF01, Value=REF02, Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# SAC allowance or charge: Indicator=SAC01 (A allowance, C charge), Code=SAC02, Amount=SAC05,
#   PercentQualifier=SAC06, Percent=SAC07, Rate=SAC08, UnitOfMeasure=SAC09, Quantity=SAC10,
#   Description=SAC15
RID=SAC<AllowanceCharge>, Indicator=F1, Code=F2, Amount=F5, PercentQualifier=F6, Percent=F7,
   ,Rate=F8, UnitOfMeasure=F9, Quantity=F10, Description=F15
# DTM date: Qualifier=DTM01, Date=DTM02, Time=DTM03
RID=DTM<DateTime>, Qualifier=F1, Date=F2, Time=F3
# SCH line item schedule: Quantity=SCH01, UnitOfMeasure=SCH02, DateQualifier=SCH05,
#   Date=SCH06
RID=SCH<Schedule>, Quantity=F1, UnitOfMeasure=F2, DateQualifier=F5, Date=F6
# MSG message text: Text=MSG01
RID=MSG<Message>, Text=F1

# CTT totals: NumberOfLineItems=CTT01, HashTotal=CTT02
HEA=CTT<Summary>
RID=CTT, NumberOfLineItems=F1, HashTotal=F2
# AMT monetary amount: Qualifier=AMT01, Amount=AMT02
RID=AMT<MonetaryAmount>, Qualifier=F1, Amount=F2

# ST set header: ControlNumber=ST02 (attribute); SetIdentifierCode=ST01 (850),
#   ImplementationReference=ST03
HEA=ST<PurchaseOrder>, ControlNumber=F2
RID=ST, SetIdentifierCode=F1, ImplementationReference=F3
# BEG beginning: PurposeCode=BEG01, OrderTypeCode=BEG02, PurchaseOrderNumber=BEG03,
#   ReleaseNumber=BEG04, PurchaseOrderDate=BEG05, ContractNumber=BEG06
RID=BEG<OrderIdentification>, PurposeCode=F1, OrderTypeCode=F2, PurchaseOrderNumber=F3,
   ,ReleaseNumber=F4, PurchaseOrderDate=F5, ContractNumber=F6
# CUR currency: EntityIdentifierCode=CUR01, CurrencyCode=CUR02, ExchangeRate=CUR03
RID=CUR<Currency>, EntityIdentifierCode=F1, CurrencyCode=F2, ExchangeRate=F3
# REF reference: Qualifier=REF01, Value=REF02, Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# PER contact: FunctionCode=PER01, ContactName=PER02; Communication: Qualifier=PER03/05/07,
#   Number=PER04/06/08
RID=PER<Contact>, FunctionCode=F1, ContactName=F2, Communication=[Qualifier=F3, Number=F4],
   ,Communication=[Qualifier=F5, Number=F6], Communication=[Qualifier=F7, Number=F8]
# FOB shipping terms: PaymentMethodCode=FOB01, LocationQualifier=FOB02, Location=FOB03
RID=FOB<ShippingTerms>, PaymentMethodCode=F1, LocationQualifier=F2, Location=F3
# CSH sales requirements: SalesRequirementCode=CSH01
RID=CSH<SalesRequirement>, SalesRequirementCode=F1
# SAC allowance or charge: Indicator=SAC01 (A allowance, C charge), Code=SAC02, Amount=SAC05,
#   PercentQualifier=SAC06, Percent=SAC07, Rate=SAC08, UnitOfMeasure=SAC09, Quantity=SAC10,
#   Description=SAC15
RID=SAC<AllowanceCharge>, Indicator=F1, Code=F2, Amount=F5, PercentQualifier=F6, Percent=F7,
   ,Rate=F8, UnitOfMeasure=F9, Quantity=F10, Description=F15
# ITD payment terms: TermsTypeCode=ITD01, BasisDateCode=ITD02, DiscountPercent=ITD03,
#   DiscountDueDate=ITD04, DiscountDaysDue=ITD05, NetDueDate=ITD06, NetDays=ITD07,
#   DiscountAmount=ITD08, Description=ITD12
RID=ITD<PaymentTerms>, TermsTypeCode=F1, BasisDateCode=F2, DiscountPercent=F3,
   ,DiscountDueDate=F4, DiscountDaysDue=F5, NetDueDate=F6, NetDays=F7, DiscountAmount=F8,
   ,Description=F12
# DTM date: Qualifier=DTM01 (002 delivery requested, 010 ship requested, ...), Date=DTM02,
#   Time=DTM03
RID=DTM<DateTime>, Qualifier=F1, Date=F2, Time=F3
# PKG packaging: DescriptionType=PKG01, CharacteristicCode=PKG02, AgencyQualifier=PKG03,
#   DescriptionCode=PKG04, Description=PKG05
RID=PKG<Packaging>, DescriptionType=F1, CharacteristicCode=F2, AgencyQualifier=F3,
   ,DescriptionCode=F4, Description=F5
# TD1 carrier details (quantity and weight): PackagingCode=TD101, LadingQuantity=TD102,
#   WeightQualifier=TD106, Weight=TD107, WeightUnit=TD108
RID=TD1<CarrierQuantity>, PackagingCode=F1, LadingQuantity=F2, WeightQualifier=F6, Weight=F7,
   ,WeightUnit=F8
# TD5 carrier details (routing): RoutingSequenceCode=TD501, CarrierQualifier=TD502,
#   CarrierCode=TD503, MethodCode=TD504, Routing=TD505
RID=TD5<CarrierRouting>, RoutingSequenceCode=F1, CarrierQualifier=F2, CarrierCode=F3,
   ,MethodCode=F4, Routing=F5
# MSG message text: Text=MSG01
RID=MSG<Message>, Text=F1
# NTE note: NoteCode=NTE01, Text=NTE02
RID=NTE<Note>, NoteCode=F1, Text=F2
TRA=SE
